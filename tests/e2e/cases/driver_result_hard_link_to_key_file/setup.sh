ln '$TERPIX4.KEY' found.txt
