# The release: project(pilora VERSION ...) is the one version number. The
# program's --version, the AppStream release and the package all take it, and
# the changelog's newest entry must name it; that entry's date is the release
# date the AppStream data and the man page give.

set(_pilora_changelog ${CMAKE_CURRENT_LIST_DIR}/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_pilora_changelog})
file(STRINGS ${_pilora_changelog} _pilora_entry LIMIT_COUNT 1 REGEX "^pilora \\(")
file(STRINGS ${_pilora_changelog} _pilora_trailer LIMIT_COUNT 1 REGEX "^ -- ")
string(REGEX MATCH "^pilora \\(([^)]+)\\)" _pilora_match "${_pilora_entry}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog: the newest entry is for '${CMAKE_MATCH_1}' but the "
                      "project is ${PROJECT_VERSION}; write an entry for ${PROJECT_VERSION} first")
endif()
# The entry's last line: " -- Name <address>  Sat, 12 Dec 2026 00:00:00 +0000"
if(NOT _pilora_trailer MATCHES
   ">  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog: no date in the newest entry's last line")
endif()
set(_pilora_day ${CMAKE_MATCH_1})
set(_pilora_year ${CMAKE_MATCH_3})
set(_pilora_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND _pilora_months "${CMAKE_MATCH_2}" _pilora_month)
if(_pilora_month LESS 0)
  message(FATAL_ERROR "packaging/changelog: '${CMAKE_MATCH_2}' is not a month")
endif()
math(EXPR _pilora_month "${_pilora_month} + 1")
if(_pilora_month LESS 10)
  set(_pilora_month 0${_pilora_month})
endif()
string(LENGTH "${_pilora_day}" _pilora_day_digits)
if(_pilora_day_digits EQUAL 1)
  set(_pilora_day 0${_pilora_day})
endif()
set(PILORA_RELEASE_DATE ${_pilora_year}-${_pilora_month}-${_pilora_day})

configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${PROJECT_BINARY_DIR}/generated/version.h
               @ONLY)
add_library(pilora_version INTERFACE)
target_include_directories(pilora_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
