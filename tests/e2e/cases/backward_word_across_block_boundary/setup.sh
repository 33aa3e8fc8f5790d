# "almafa" at offsets 4,999,998 to 5,000,003: it holds the last byte of
# the first 5,000,000-byte block and the first bytes of the next.
{ head -c 4999997 /dev/zero | tr '\0' '.'; printf ' almafa '; head -c 100 /dev/zero | tr '\0' '.'; printf '\r\n'; } > '$TERPIX4.SAM'
