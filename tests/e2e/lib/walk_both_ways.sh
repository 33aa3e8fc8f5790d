# The walk of the position file both ways, sourced by a case's check.sh
# after the runner has made the LastHit run: PredHit runs walk on to the
# start (the offsets the position file stands at go into `back`), then a
# FirstHit run and NextHit runs walk forwards until the position file
# stands at the end of the sample and the result is empty (each hit's
# offset, column 1 plus column 3 of the result, goes into `fwd`; the
# sample's size into `size`). Each walk stops after ten runs.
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
