# Output with several threads: byte for byte that of one thread.
$WRAPPER "$TERPIX" -j 1 -r alma d0 d1 d2 >out-1.txt || exit 1
test "$(wc -l <out-1.txt)" -gt 1000 || exit 1
for j in 2 4 8; do
  $WRAPPER "$TERPIX" -j $j -r alma d0 d1 d2 >out-$j.txt || exit 1
  cmp out-1.txt out-$j.txt || exit 1
done
