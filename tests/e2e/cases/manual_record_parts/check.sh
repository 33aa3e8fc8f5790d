# The runner made a run with the default record; each step shows other parts.
source "$CASE_DIR/../../../manual/steps.sh"
