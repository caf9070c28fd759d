# Configures the sample floors in a scratch folder and links each floor's
# check: the model's link fails on the feature it refers to (ChatLine), the
# chat feature's on the other feature it refers to (HouseDoor), and the house
# feature's, which refers only down, passes.
#   cmake -DSOURCE=<source dir> -DWORK=<scratch dir> -DGENERATOR=<generator> -DCXX=<compiler> -P run.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE}/tools/layer_sample/link -B ${WORK} -G ${GENERATOR}
                        -DCMAKE_CXX_COMPILER=${CXX} -DORVEK_SOURCE=${SOURCE}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the sample floors did not configure:\n${out}")
endif()
foreach(case "model;ChatLine" "chat;HouseDoor" "house;-")
  list(GET case 0 floor)
  list(GET case 1 missing)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} --target layer_check_${floor}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT missing STREQUAL "-")
    if(rc EQUAL 0 OR NOT out MATCHES "undefined (symbol: |reference to .)${missing}\\(")
      message(FATAL_ERROR "layer_check_${floor} returned ${rc}; expected a failure on ${missing}:\n${out}")
    endif()
    # The reference down (HeroName) resolves: it is not among the failures.
    if(out MATCHES "undefined (symbol: |reference to .)HeroName")
      message(FATAL_ERROR "layer_check_${floor} refused a reference down:\n${out}")
    endif()
  elseif(NOT rc EQUAL 0)
    message(FATAL_ERROR "layer_check_${floor} returned ${rc}; expected it to link:\n${out}")
  endif()
endforeach()
