# Output with several threads, and with the default of one per core: byte
# for byte that of one thread. Linux only: under qemu-i386, the emulator
# that runs 32-bit Wine on machines without 32-bit code, a Windows program
# with two threads at work crashes (a program of twenty lines that reads two
# files on two threads does too), so the other cases name -j 1 for Wine.
$WRAPPER "$TERPIX" -j 1 -r alma d0 d1 d2 >out-1.txt || exit 1
test "$(wc -l <out-1.txt)" -gt 1000 || exit 1
for j in 2 4 8; do
  $WRAPPER "$TERPIX" -j $j -r alma d0 d1 d2 >out-$j.txt || exit 1
  cmp out-1.txt out-$j.txt || exit 1
done
$WRAPPER "$TERPIX" -r alma d0 d1 d2 >out-cores.txt || exit 1
cmp out-1.txt out-cores.txt
