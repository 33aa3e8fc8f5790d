# The runner made the LastHit run; PredHit runs walk on to the start, and
# the walk forwards visits the same words.
. "$CASE_DIR/../../lib/walk_both_ways.sh"
[ "$back" = "32 21 10 0" ] && [ "$fwd" = "0 10 21 32" ] && [ "$(pos)" = "$size" ]
