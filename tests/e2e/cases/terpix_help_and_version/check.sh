$WRAPPER "$TERPIX" --help | grep -q "^Usage: terpix"
