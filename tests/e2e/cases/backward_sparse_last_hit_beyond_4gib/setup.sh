truncate -s 5368709120 '$TERPIX4.SAM'
printf 'xx alma korte\r\n' >> '$TERPIX4.SAM'
