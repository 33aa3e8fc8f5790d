# A hole of 4 GiB less 4 bytes, then one line whose word "alma" has two
# letters on each side of byte 2^32 (where an unsigned 32-bit offset wraps).
truncate -s 4294967292 '$TERPIX4.SAM'
printf 'x alma korte\r\n' >> '$TERPIX4.SAM'
