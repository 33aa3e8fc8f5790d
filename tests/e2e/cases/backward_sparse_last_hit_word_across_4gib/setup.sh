# A hole of 4 GiB less 4 bytes, then one line whose word "alma" has two
# letters on each side of byte 2^32; the walk back starts at the end.
truncate -s 4294967292 '$TERPIX4.SAM'
printf 'x alma korte\r\n' >> '$TERPIX4.SAM'
