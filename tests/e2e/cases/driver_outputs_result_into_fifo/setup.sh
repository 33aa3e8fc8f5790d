mkfifo res
(timeout 20 cat res > got &)
