# A hole of 5 GiB, then one line: only the line is read.
truncate -s 5368709120 '$TERPIX4.SAM'
printf 'xx alma korte\r\n' >> '$TERPIX4.SAM'
