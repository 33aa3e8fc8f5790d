# A UTF-8 sample: the runner made the LastHit run; PredHit runs walk on to
# the start; the walk forwards visits the same words, at the same byte
# offsets.
. "$CASE_DIR/../../lib/walk_both_ways.sh"
[ "$back" = "33 21 10 0" ] && [ "$fwd" = "0 10 21 33" ] && [ "$(pos)" = "$size" ]
