# A hole of 3 GiB, then two lines with "alma" at 3221225475 and 3221225484.
# The position file holds the second, as a LastHit run leaves it; the walk
# back starts before it, passes "yy" (too short) and finds the first.
truncate -s 3221225472 '$TERPIX4.SAM'
printf 'xx alma\r\nyy alma korte\r\n' >> '$TERPIX4.SAM'
