# tallisk_carry_libraries(TARGET FRAMEWORKS_DIR): the project's shared libraries that TARGET needs are copied into
# FRAMEWORKS_DIR after each link, and TARGET finds them there by a path relative to its own folder ($ORIGIN), so that
# a staged program or bundle still runs when moved elsewhere or when the build tree is gone. System libraries are
# found the usual way. Inside a host that has loaded the platform library already, the loader reuses that copy (same
# soname), so host and XTensions still share one platform state.
function(tallisk_carry_libraries target frameworks_dir)
  get_target_property(output_dir ${target} LIBRARY_OUTPUT_DIRECTORY)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    get_target_property(output_dir ${target} RUNTIME_OUTPUT_DIRECTORY)
  endif()
  if(NOT output_dir)
    message(FATAL_ERROR "tallisk_carry_libraries: ${target} has no output folder set")
  endif()
  file(RELATIVE_PATH relative "${output_dir}" "${frameworks_dir}")
  set_target_properties(${target} PROPERTIES
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "$ORIGIN/${relative}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory "${frameworks_dir}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:tallisk_platform> "${frameworks_dir}"
    VERBATIM)
endfunction()

# tallisk_xtension_bundle(TARGET NAME BUNDLE_ID VERSION)
# Lays the shared library of TARGET out as the bundle "NAME.xnt" under ${TALLISK_STAGE_DIR}/xtensions:
#   NAME.xnt/Contents/Info.plist, NAME.xnt/Contents/Linux/NAME.so, NAME.xnt/Contents/Frameworks/ (the project's
#   libraries it needs), NAME.xnt/Contents/Resources/
function(tallisk_xtension_bundle target name bundle_id version)
  set(bundle "${TALLISK_STAGE_DIR}/xtensions/${name}.xnt")
  set(XNT_NAME "${name}")
  set(XNT_BUNDLE_ID "${bundle_id}")
  set(XNT_VERSION "${version}")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/Info.plist.in" "${bundle}/Contents/Info.plist" @ONLY)
  file(MAKE_DIRECTORY "${bundle}/Contents/Resources")
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${bundle}/Contents/Linux"
    OUTPUT_NAME "${name}"
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(${target} PRIVATE -Wl,-Bsymbolic -Wl,--no-undefined)
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
  tallisk_carry_libraries(${target} "${bundle}/Contents/Frameworks")
  set_property(TARGET ${target} PROPERTY TALLISK_BUNDLE_DIR "${bundle}")
endfunction()

# tallisk_xtension_build(LIB lib XNT target VERSION v NAME name BUNDLE_ID id ENTRY file SOURCES ... [RESOURCES ...])
# One build of an XTension for host version v: its code as the static library `lib` (tests link it in-process), and
# the bundle "NAME.xnt" whose library, `target`, is that whole archive behind the entry unit. RESOURCES are copied
# into the bundle's Contents/Resources before it is linked.
function(tallisk_xtension_build)
  cmake_parse_arguments(X "" "LIB;XNT;VERSION;NAME;BUNDLE_ID;ENTRY" "SOURCES;RESOURCES" ${ARGN})
  add_library(${X_LIB} STATIC ${X_SOURCES})
  target_compile_definitions(${X_LIB} PUBLIC TALLISK_HOST_VERSION=${X_VERSION})
  target_link_libraries(${X_LIB} PUBLIC tallisk_xtglue tallisk_platform)
  set_target_properties(${X_LIB} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(${X_LIB} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)

  add_library(${X_XNT} MODULE ${X_ENTRY})
  target_link_libraries(${X_XNT} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${X_LIB}>")
  tallisk_xtension_bundle(${X_XNT} "${X_NAME}" "${X_BUNDLE_ID}" "${X_VERSION}.0")

  set(copied)
  foreach(resource ${X_RESOURCES})
    get_filename_component(file "${resource}" NAME)
    set(out "${TALLISK_STAGE_DIR}/xtensions/${X_NAME}.xnt/Contents/Resources/${file}")
    add_custom_command(OUTPUT "${out}" COMMAND ${CMAKE_COMMAND} -E copy "${resource}" "${out}" DEPENDS "${resource}")
    list(APPEND copied "${out}")
  endforeach()
  if(copied)
    add_custom_target(${X_XNT}_resources DEPENDS ${copied})
    add_dependencies(${X_XNT} ${X_XNT}_resources)
  endif()
endfunction()
