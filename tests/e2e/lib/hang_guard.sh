# The one time limit of the end-to-end scripts that check how something ends:
# far beyond what the slowest of them takes on a loaded machine, so that it
# fails only a program that hangs. How fast things are is the benchmarks' job.
# Sourced by lib/play.sh and lib/tool.sh.
HANG_SECONDS=30
