# The runner made the FirstHit run; NextHit runs step through the other
# hit and then stop at the end of the sample.
set -u
run() { $WRAPPER "$TERPIX4X" >/dev/null 2>&1; }
sed -i 's/^SeekingMethod=.*/SeekingMethod=NextHit/' TERPIX4.INI
run
second="$(cat '$TERPIX4.RES')"
[ "$second" = "$(printf '         8    4         4 100@ALMA\r\n')" ] || { echo "second: $second"; exit 1; }
[ "$(cat '$TERPIX4.POS')" = "$(printf '16\r\n')" ] || { echo "pos after second"; exit 1; }
run
[ ! -s '$TERPIX4.RES' ] || { echo "third run wrote a hit"; exit 1; }
[ "$(cat '$TERPIX4.POS')" = "$(printf '16\r\n')" ] || { echo "pos after third"; exit 1; }
