# Runs the layer check on the sample files against the tree's own layer table
# and compares what it reports with expected.txt: an include up a floor and
# one across two feature folders are refused, an allowed one passes, and an
# allowance without its lines is asked to be lowered; in the sample link graph
# (one library per feature folder) a feature's library that links another
# feature's is refused, the others pass.
#   cmake -DCHECK=check_layers -DSOURCE=<source dir> -DWORK=<scratch dir> -P run.cmake
set(sample ${SOURCE}/tools/layer_sample)
file(REMOVE_RECURSE ${WORK})
file(COPY ${sample}/world ${sample}/chat ${sample}/house ${sample}/tools DESTINATION ${WORK})
file(COPY ${SOURCE}/tools/layers.txt DESTINATION ${WORK}/tools)
execute_process(COMMAND ${CHECK} ${WORK} ${sample}/layers.graph OUTPUT_VARIABLE out RESULT_VARIABLE rc)
file(READ ${sample}/expected.txt expected)
if(NOT rc EQUAL 1 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "check_layers returned ${rc} and printed:\n${out}\nexpected 1 and:\n${expected}")
endif()
