# The runner made the FirstHit run; the NextHit runs step through the hits.
source "$CASE_DIR/../../../manual/steps.sh"
