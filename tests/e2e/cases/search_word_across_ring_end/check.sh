# The same hit found first: its distance from the start and the next work
# position are file offsets beyond the ring's end.
set -u
[ "$(stat -c %s '$TERPIX4.SAM')" = 5000011 ] || { echo "sample size"; exit 1; }
printf 'SeekingMethod=FirstHit\r\n' > TERPIX4.INI
$WRAPPER "$TERPIX4X" >/dev/null 2>&1
want="$(printf '         0    4   4999998 100@<"ALMA">[$TERPIX4.SAM]alma\r\n')"
[ "$(cat '$TERPIX4.RES')" = "$want" ] || { echo "result: $(cat '$TERPIX4.RES')"; exit 1; }
[ "$(cat '$TERPIX4.POS')" = "$(printf '5000003\r\n')" ] || { echo "pos: $(cat '$TERPIX4.POS')"; exit 1; }
