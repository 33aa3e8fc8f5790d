# The runner made the LastHit run; the PredHit runs step back through the hits.
source "$CASE_DIR/../../../manual/steps.sh"
