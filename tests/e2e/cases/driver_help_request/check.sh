# The help program beside TERPIX4X is started, without waiting (so give it
# a moment), and writes its text to the file TERPIX4X_HLP_OUTPUT names.
for i in $(seq 50); do [ -s help.txt ] && break; sleep 0.1; done
head -n 1 help.txt | grep -q '^Usage: TERPIX4X ' && exit 0
echo 'the help program beside TERPIX4X did not run'; exit 1
