# Fails when the core test PROGRAM needs a Qt library, directly or through any library it loads:
# the core tests run the game's rules and players without the window toolkit.
file(GET_RUNTIME_DEPENDENCIES EXECUTABLES "${PROGRAM}" RESOLVED_DEPENDENCIES_VAR loaded
     UNRESOLVED_DEPENDENCIES_VAR unresolved)
set(qt ${loaded} ${unresolved})
list(FILTER qt INCLUDE REGEX "libQt")
if(qt)
  list(JOIN qt "\n  " shown)
  message(FATAL_ERROR "${PROGRAM} is a core test, yet it loads Qt:\n  ${shown}")
endif()
list(LENGTH loaded count)
message(STATUS "${PROGRAM} loads ${count} libraries, none of them Qt's")
