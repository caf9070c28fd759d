# orvek_layer(NAME DIRS folder... [FLAT folder...] [DEPS layer...] [PRIVATE lib...] [PUBLIC lib...]
#             [PCH header... | PCH_FROM layer] [BATCH files])
# One static library of a layer: every .cpp under each DIRS folder (recursively)
# and directly in each FLAT folder. DEPS are the layers below it; their names
# are recorded so tools/check_layers can compare the link graph with the
# include rules. Every layer joins orvek_all, which the executable links.
# PCH names headers most of the layer's files include, precompiled in clang
# builds (about a sixth off each unity batch there; GCC's much larger
# precompiled headers cost as much to load as they save). PCH_FROM uses the
# precompiled headers of a layer below, compiled with the same flags, instead
# of compiling the same ones again. BATCH is the number of files a unity batch
# is cut to (32 when not given; see below).
if(NOT TARGET orvek_all)
  add_library(orvek_all INTERFACE)
endif()

function(orvek_layer name)
  cmake_parse_arguments(L "" "PCH_FROM;BATCH" "DIRS;FLAT;DEPS;PRIVATE;PUBLIC;EXCLUDE;PCH" ${ARGN})
  set(sources)
  foreach(dir ${L_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir ${L_FLAT})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(skip ${L_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${skip})
  endforeach()
  add_library(orvek_${name} STATIC ${sources})
  # Unity batches of about 32 files cut the compile time of the layers (GCC
  # at -O2 spends a quarter to a third less on 32 files at once than on two
  # batches of 16, clang under the sanitizers a tenth: each batch parses the
  # headers and optimises again the inline functions its files use). A
  # library is cut into as many batches as 32 goes into its files, rounded,
  # of even size: no small last batch paying the headers for a few files (a
  # library of 46 is one batch, one of 74 two of 37); file-local names of
  # neighbouring files must therefore differ, and a file's `using namespace`
  # reaches the files after it in its batch.
  if(NOT L_BATCH)
    set(L_BATCH 32)
  endif()
  list(LENGTH sources count)
  math(EXPR batches "(${count} + ${L_BATCH} / 2) / ${L_BATCH}")
  if(batches LESS 1)
    set(batches 1)
  endif()
  math(EXPR batch_size "(${count} + ${batches} - 1) / ${batches}")
  set_target_properties(orvek_${name} PROPERTIES UNITY_BUILD ${ORVEK_UNITY} UNITY_BUILD_BATCH_SIZE ${batch_size})
  target_include_directories(orvek_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(NOT name STREQUAL "platform")
    target_compile_options(orvek_${name} PRIVATE ${ORVEK_GBK})
  endif()
  target_compile_options(orvek_${name} PRIVATE ${ORVEK_FUZZ_FLAGS})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    if(L_PCH)
      target_precompile_headers(orvek_${name} PRIVATE ${L_PCH})
    elseif(L_PCH_FROM)
      target_precompile_headers(orvek_${name} REUSE_FROM orvek_${L_PCH_FROM})
    endif()
  endif()
  foreach(dep ${L_DEPS})
    target_link_libraries(orvek_${name} PUBLIC orvek_${dep})
  endforeach()
  target_link_libraries(orvek_${name} PRIVATE ${L_PRIVATE} PUBLIC ${L_PUBLIC})
  set_property(GLOBAL APPEND PROPERTY orvek_layers ${name})
  set(reach ${name})
  foreach(dep ${L_DEPS})
    get_property(below GLOBAL PROPERTY orvek_reach_${dep})
    list(APPEND reach ${below})
  endforeach()
  list(REMOVE_DUPLICATES reach)
  set_property(GLOBAL PROPERTY orvek_reach_${name} ${reach})
  set_property(GLOBAL PROPERTY orvek_dirs_${name} ${L_DIRS})
  set_property(GLOBAL PROPERTY orvek_flat_${name} ${L_FLAT})
  target_link_libraries(orvek_all INTERFACE orvek_${name})
endfunction()

# Writes the link graph of the layers (one line "name:library;library..." each)
# for tools/check_layers.
function(orvek_write_layer_graph file)
  get_property(layers GLOBAL PROPERTY orvek_layers)
  set(content "")
  foreach(name ${layers})
    string(APPEND content "${name}:$<JOIN:$<TARGET_PROPERTY:orvek_${name},LINK_LIBRARIES>,;>\n")
  endforeach()
  file(GENERATE OUTPUT ${file} CONTENT "${content}")
endfunction()

# The layer holding a folder given relative to the source folder (the longest
# matching folder of any layer wins); empty when none does.
function(orvek_layer_of path out)
  get_property(layers GLOBAL PROPERTY orvek_layers)
  set(best "")
  set(best_len 0)
  foreach(layer ${layers})
    get_property(dirs GLOBAL PROPERTY orvek_dirs_${layer})
    get_property(flats GLOBAL PROPERTY orvek_flat_${layer})
    foreach(dir ${dirs} ${flats})
      string(LENGTH "${dir}" len)
      list(FIND flats "${dir}" is_flat)
      if(is_flat GREATER -1)
        if("${path}" STREQUAL "${dir}")
          set(hit TRUE)
        else()
          set(hit FALSE)
        endif()
      else()
        string(FIND "${path}/" "${dir}/" at)
        if(at EQUAL 0)
          set(hit TRUE)
        else()
          set(hit FALSE)
        endif()
      endif()
      if(hit AND len GREATER best_len)
        set(best ${layer})
        set(best_len ${len})
      endif()
    endforeach()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# One executable per layer, layer_check_<layer> in OUTPUT_DIR, linking the
# layer's library whole (every object of it) with only the layers below it:
# a reference from the layer to anything above it, or from one library of a
# layer to another of the same layer, is an undefined symbol there.
function(orvek_layer_checks main_source output_dir)
  get_property(layers GLOBAL PROPERTY orvek_layers)
  foreach(layer ${layers})
    add_executable(layer_check_${layer} ${main_source})
    target_link_libraries(layer_check_${layer} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,orvek_${layer}>")
    set_target_properties(layer_check_${layer} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${output_dir})
    # Every upward reference listed, not the linker's first twenty.
    if(LLD_PROGRAM)
      target_link_options(layer_check_${layer} PRIVATE -Wl,--error-limit=0)
    endif()
    # Only the link is checked, never the program run: no debug sections
    # written (two thirds of its size on disk).
    target_link_options(layer_check_${layer} PRIVATE -Wl,--strip-all)
  endforeach()
endfunction()
