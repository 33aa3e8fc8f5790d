# The help program is started without waiting: give it a moment.
for i in $(seq 50); do [ -f help-started ] && exit 0; sleep 0.1; done
echo 'help program not started'; exit 1
