# The records went through the FIFO, which stays one.
for i in $(seq 100); do [ -s got ] && break; sleep 0.1; done
[ -p res ] && cmp got "$CASE_DIR/want"
