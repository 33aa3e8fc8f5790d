# A hole of 2 GiB less 3 bytes, then one line whose word "alma" begins at
# byte 2^31: its line starts below 2 GiB, the word and the next work
# position above (a signed 32-bit offset turns negative there).
truncate -s 2147483645 '$TERPIX4.SAM'
printf 'xx alma korte\r\n' >> '$TERPIX4.SAM'
