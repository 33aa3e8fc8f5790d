# The key collection is the word-mode result of the record example (NoLabel,
# NoMemo, SampleHit), and the text is the sample it was found in.
parts="$CASE_DIR/../manual_record_parts"
cp "$parts/steps/4/\$TERPIX4.RES" keys.txt
cp "$parts/in/\$TERPIX4.SAM" sample.txt
