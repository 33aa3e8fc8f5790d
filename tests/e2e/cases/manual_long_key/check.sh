# The runner made a run with FirstFrame; the steps take the best frame, then the first hit only.
source "$CASE_DIR/../../../manual/steps.sh"
