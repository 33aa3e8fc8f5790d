test "$(ls -A)" = "@Error.txt"
