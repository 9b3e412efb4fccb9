# cmake -DNM=<nm> -DMODULE=<module file> -P CheckExports.cmake
# Fails unless the module's dynamic symbol table defines exactly the six entry points and the
# module names itself "TesselatorProject.fxh".
execute_process(COMMAND ${NM} -D --defined-only ${MODULE}
  OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${MODULE}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(names)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^.* " "" name "${line}")
  list(APPEND names ${name})
endforeach()
list(SORT names)
set(expected FXH_Description FXH_Execute FXH_Identification FXH_PlugInVersion FXH_Shutdown
  FXH_Svc)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "exports: ${names}\nexpected: ${expected}")
endif()

find_program(READELF readelf)
execute_process(COMMAND ${READELF} -d ${MODULE} OUTPUT_VARIABLE dynamic RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${READELF} failed on ${MODULE}")
endif()
if(NOT dynamic MATCHES "\\(SONAME\\)[^\n]*\\[TesselatorProject\\.fxh\\]")
  message(FATAL_ERROR "the module does not name itself TesselatorProject.fxh:\n${dynamic}")
endif()
