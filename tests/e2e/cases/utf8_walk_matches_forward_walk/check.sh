# A UTF-8 sample: the runner made the LastHit run; PredHit runs walk on to
# the start; the walk forwards visits the same words, at the same byte
# offsets.
set -u
run() { $WRAPPER "$TERPIX4X" >/dev/null 2>&1; }
pos() { tr -d '\r\n' < '$TERPIX4.POS'; }
back="$(pos)"
sed -i 's/^SeekingMethod=.*/SeekingMethod=PredHit/' TERPIX4.INI
for i in $(seq 10); do
  run
  [ "$(pos)" = 1 ] && break
  back="$back $(pos)"
done
# Forward: FirstHit, then NextHit until the position file stands at the end.
rm -f '$TERPIX4.POS'
sed -i 's/^SeekingMethod=.*/SeekingMethod=FirstHit/' TERPIX4.INI
run
fwd=$(awk '{print $1 + $3}' '$TERPIX4.RES')
sed -i 's/^SeekingMethod=.*/SeekingMethod=NextHit/' TERPIX4.INI
size=$(stat -c %s '$TERPIX4.SAM')
for i in $(seq 10); do
  run
  [ "$(pos)" = "$size" ] && [ ! -s '$TERPIX4.RES' ] && break
  fwd="$fwd $(awk '{print $1 + $3}' '$TERPIX4.RES')"
done
echo "backward: $back"; echo "forward: $fwd"
[ "$back" = "33 21 10 0" ] && [ "$fwd" = "0 10 21 33" ] && [ "$(pos)" = "$size" ]
