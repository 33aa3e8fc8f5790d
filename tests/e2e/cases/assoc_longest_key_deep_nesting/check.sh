# One hit: line 1, column 1, the whole word of 199,395 bytes, 99 percent
# (199,395 of the key's 199,999 letters placed); then the word itself.
python3 - <<'PY'
import sys
got = open("$TERPIX4.RES", "rb").read()
word = open("$TERPIX4.SAM", "rb").read()[:-2]
want = b"      1     1 199395     0  99#<$TERPIX4.KEY>[$TERPIX4.SAM]" + word + b"\r\n"
if got != want:
    sys.exit("result file: %r ... (%d bytes), expected %r ... (%d bytes)"
             % (got[:80], len(got), want[:80], len(want)))
PY
