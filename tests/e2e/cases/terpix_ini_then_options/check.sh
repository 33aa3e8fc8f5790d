cmp T.INI "$CASE_DIR/in/T.INI"
