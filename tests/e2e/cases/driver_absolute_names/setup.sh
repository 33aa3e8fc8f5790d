# The parameter file names the key file, the sample and the result file by
# absolute names of this run folder: POSIX names, or under Wine a name with
# a drive letter and one from the root of the current drive.
here=$(pwd -P)
if [ -n "$WRAPPER" ]; then
  win=$(printf '%s' "$here" | tr '/' '\\')
  keys="Z:$win\\data\\keys.txt"
  sample="Z:$win\\data\\text.txt"
  result="$win\\data\\found.RES"
else
  keys="$here/data/keys.txt"
  sample="$here/data/text.txt"
  result="$here/data/found.RES"
fi
printf 'KeyFile=%s\r\nSampleFile=%s\r\nResultFile=%s\r\nMemoPart=NoMemo\r\n' \
  "$keys" "$sample" "$result" > TERPIX4.INI
