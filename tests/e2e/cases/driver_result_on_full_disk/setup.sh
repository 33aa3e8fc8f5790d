ln -s /dev/full '$TERPIX4.RES'
