ln -s ../d/b.txt d/link.txt
mkfifo d/fifo
