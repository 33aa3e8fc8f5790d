mkdir @Error.txt
