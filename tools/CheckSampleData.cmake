# Runs the generator into a scratch folder and compares the map-side files it makes (the
# sample maps and game, the geomorphic tiles and their pictures, the layer configuration, the
# card back, the fill patterns and the small files beside the geomorphic set) with the committed
# ones. The symbol
# sets and their sheets are left out: their bytes follow the set writer, which changes on its
# own schedule.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${GENERATOR} ${WORK} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "make_sample_data failed: ${result}")
endif()
file(GLOB_RECURSE made RELATIVE ${WORK} ${WORK}/Maps/* ${WORK}/Games/* ${WORK}/system/*.dlc ${WORK}/brushes/*
     ${WORK}/Tessaron/Tiles/* "${WORK}/Tessaron/Symbol Set/*.alt" "${WORK}/Tessaron/Symbol Set/*.ldf"
     "${WORK}/Tessaron/Symbol Set/*.qcx" "${WORK}/Tessaron/Symbol Set/*.qex"
     "${WORK}/sys images/card back.bmp")
list(LENGTH made count)
if(count EQUAL 0)
  message(FATAL_ERROR "make_sample_data wrote no map or layer configuration")
endif()
foreach(name ${made})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name} ${DATA}/${name}
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "data/${name} is not what make_sample_data makes now; "
                        "refresh it with: make_sample_data <source>/data")
  endif()
endforeach()
message(STATUS "${count} sample files are current")
