# The longest key a run takes (199,999 bytes) against one long word, built
# as the suffix chain of the matcher's unit tests over a word of 631
# alternating letters: every run of the chain displaces the one before it,
# so the comparison nests one level per run, 630 deep, on whatever stack the
# program was given. The key ends with 603 letters the word lacks.
python3 - <<'PY'
w = "".join("AB"[i % 2] for i in range(631))
key = "".join(w[j:] for j in range(1, len(w))) + w
key += "C" * (199999 - len(key))
sample = "".join(w[j - 1:] for j in range(1, len(w)))
open("$TERPIX4.KEY", "w").write(key)
open("$TERPIX4.SAM", "w").write(sample + "\r\n")
PY
