# A file name with a quote, a backslash, a tab and a byte that is no UTF-8.
printf 'alma\r\n' >"$(printf 'we"ird\\a\tm\377e')"
