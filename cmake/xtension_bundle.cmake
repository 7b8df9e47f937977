# tallisk_xtension_bundle(TARGET NAME BUNDLE_ID VERSION)
# Lays the shared library of TARGET out as the bundle "NAME.xnt" under ${TALLISK_STAGE_DIR}/xtensions:
#   NAME.xnt/Contents/Info.plist, NAME.xnt/Contents/Linux/NAME.so, NAME.xnt/Contents/Resources/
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
  target_compile_options(${target} PRIVATE -fno-gnu-unique)
  set_property(TARGET ${target} PROPERTY TALLISK_BUNDLE_DIR "${bundle}")
endfunction()
