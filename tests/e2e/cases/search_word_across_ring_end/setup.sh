# 4,999,995 bytes of short lines, then a line whose word "alma" lies on
# bytes 4,999,998 to 5,000,001: across the end of the 5,000,000-byte ring.
yes abcdefgh | head -n 499999 | sed 's/$/\r/' > '$TERPIX4.SAM'
printf 'abc\r\nxx alma yy\r\nzz\r\n' >> '$TERPIX4.SAM'
