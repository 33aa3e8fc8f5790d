# The usage text goes to standard output only: no log file, nothing else.
test -z "$(ls -A)" || { echo "files were made: $(ls -A)"; exit 1; }
