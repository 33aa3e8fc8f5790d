head -c 200000 /dev/zero | tr '\0' 'a' > '$TERPIX4.KEY'
