# Run as a build step before anything of src/ compiles: fails when a file includes a header of a
# layer it may not reach. The layers, from the bottom:
#   helpers                        the number, money and date formats
#   utils                          plain helpers over Qt Core
#   models | platform              records | our layers over Qt (platform/*), beside each other
#   services                       the session and what outlives a page
#   repo, middleware               the server's interface, the route guard
#   controllers                    the features' logic
# and on the widget side custom/ (the control kit) over platform/widgets/. What a lower layer
# needs from above is handed to it (a value, a callback, a small interface), never included.
# The core (everything from helpers to controllers) never includes Qt Widgets or Qt Print
# Support, and the repositories read the session through ApiCall alone. views/, bindings/,
# routes/ and my_app sit on top and may include any layer.
#   cmake -DSOURCE_DIR=<src> [-DWIDGETS_INCLUDE_DIRS=<dirs of the widget modules>] [-DSTAMP=<file>]
#         -P <this file>
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: SOURCE_DIR is not set")
endif()

# What each checked layer may include of the project.
set(may_helpers helpers)
set(may_utils utils helpers)
set(may_models models utils helpers)
set(may_platform platform utils helpers)
set(may_services services models platform utils helpers)
set(may_repo repo services models platform utils helpers)
set(may_middleware middleware services models platform utils helpers)
set(may_controllers controllers repo middleware services models platform utils helpers)
set(may_platform_widgets platform_widgets platform utils helpers)
set(may_custom custom platform_widgets platform utils helpers)
set(core_layers helpers utils models platform services repo middleware controllers)
set(checked_layers ${core_layers} platform_widgets custom)

# The layer of a path under src/ (a file, or a header as an include names it); empty for a path
# that is no part of the project.
function(layer_of path out)
  if(path MATCHES "^platform/widgets/")
    set(layer platform_widgets)
  elseif(path MATCHES "^my_app\\.(h|cpp)$")
    set(layer app)
  elseif(path MATCHES "^([a-z_]+)/")
    set(layer "${CMAKE_MATCH_1}")
    if(NOT EXISTS "${SOURCE_DIR}/${layer}" OR NOT IS_DIRECTORY "${SOURCE_DIR}/${layer}")
      set(layer "")
    endif()
  else()
    set(layer "")
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# Whether a header in angle brackets belongs to a widget module of Qt.
function(is_widget_header header out)
  set(widget OFF)
  if(header MATCHES "^(QtWidgets|QtPrintSupport|QtSvgWidgets|QtOpenGLWidgets)/")
    set(widget ON)
  elseif(NOT header MATCHES "/")
    foreach(dir IN LISTS WIDGETS_INCLUDE_DIRS)
      if(dir AND EXISTS "${dir}/${header}")
        set(widget ON)
      endif()
    endforeach()
  endif()
  set(${out} ${widget} PARENT_SCOPE)
endfunction()

set(faults "")
set(checked 0)
foreach(layer IN LISTS checked_layers)
  if(layer STREQUAL "platform_widgets")
    file(GLOB_RECURSE files "${SOURCE_DIR}/platform/widgets/*.h" "${SOURCE_DIR}/platform/widgets/*.cpp")
  elseif(layer STREQUAL "platform")
    file(GLOB files "${SOURCE_DIR}/platform/*.h" "${SOURCE_DIR}/platform/*.cpp")
  else()
    file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  endif()
  set(allowed ${may_${layer}})
  list(FIND core_layers ${layer} core_index)
  foreach(path IN LISTS files)
    math(EXPR checked "${checked} + 1")
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${path}")
    file(STRINGS "${path}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"].*$" "\\1;\\2" parts "${line}")
      list(GET parts 0 bracket)
      list(GET parts 1 header)
      layer_of("${header}" target)
      if(target)
        list(FIND allowed ${target} allowed_index)
        if(allowed_index LESS 0)
          list(JOIN allowed ", " allowed_text)
          string(REPLACE "platform_widgets" "platform/widgets" allowed_text "${allowed_text}")
          string(APPEND faults "\n  ${shown}: ${header} (it may include ${allowed_text})")
        elseif(layer STREQUAL "repo" AND header STREQUAL "services/auth_service.h"
               AND NOT shown MATCHES "^repo/api_call\\.(h|cpp)$")
          string(APPEND faults "\n  ${shown}: ${header} (the session is read through ApiCall)")
        endif()
      elseif(core_index GREATER_EQUAL 0 AND bracket STREQUAL "<")
        is_widget_header("${header}" widget)
        if(widget)
          string(APPEND faults "\n  ${shown}: <${header}> (the core builds without the widget modules of Qt)")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "check_layers: no sources found under ${SOURCE_DIR}")
endif()
if(faults)
  message(FATAL_ERROR "Includes that leave their layer:${faults}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
