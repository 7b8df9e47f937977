# Lays out a host application folder, run as a script:
#   cmake -DHOST_FOLDER=DIR -DHOST_VERSION=2016|10|9|8|7|6 -DXTHOST=PATH [-DLIBRARIES=a.so|b.so] [-DBUNDLES=a.xnt|b.xnt]
#         [-DFRESH=ON] -P lay_host_folder.cmake
# giving
#   DIR/QuarkXPress <version>.app/Contents/Info.plist   (CFBundleShortVersionString 12.2, 10.5, 9.5, 8.5, 7.3, 6.5)
#   DIR/QuarkXPress <version>.app/Contents/MacOS/xthost (a copy, so that the running process lies inside the .app)
#   DIR/QuarkXPress <version>.app/Contents/Frameworks/  (copies of LIBRARIES; by default every library in the
#                                                         Frameworks folder beside the program's folder, as staged)
#   DIR/XTensions/                                        (with copies of BUNDLES, if any)
# FRESH removes DIR first, when it holds nothing but a host folder's items.
foreach(required HOST_FOLDER HOST_VERSION XTHOST)
  if(NOT DEFINED ${required} OR "${${required}}" STREQUAL "")
    message(FATAL_ERROR "lay_host_folder: ${required} is not set")
  endif()
endforeach()

if(HOST_VERSION STREQUAL "2016")
  set(short_version "12.2")
elseif(HOST_VERSION STREQUAL "10")
  set(short_version "10.5")
elseif(HOST_VERSION STREQUAL "9")
  set(short_version "9.5")
elseif(HOST_VERSION STREQUAL "8")
  set(short_version "8.5")
elseif(HOST_VERSION STREQUAL "7")
  set(short_version "7.3")
elseif(HOST_VERSION STREQUAL "6")
  set(short_version "6.5")
else()
  message(FATAL_ERROR "lay_host_folder: unknown host version \"${HOST_VERSION}\" (2016, 10, 9, 8, 7 or 6)")
endif()
if(NOT EXISTS "${XTHOST}")
  message(FATAL_ERROR "lay_host_folder: no host program at \"${XTHOST}\"")
endif()

# xthost finds its libraries in ../Frameworks relative to itself, so they travel inside the bundle with it.
if(DEFINED LIBRARIES)
  string(REPLACE "|" ";" libraries "${LIBRARIES}")
else()
  get_filename_component(program_folder "${XTHOST}" DIRECTORY)
  file(GLOB libraries "${program_folder}/../Frameworks/*.so*")
endif()
foreach(library IN LISTS libraries)
  if(NOT EXISTS "${library}")
    message(FATAL_ERROR "lay_host_folder: no library at \"${library}\"")
  endif()
endforeach()

if(NOT IS_ABSOLUTE "${HOST_FOLDER}")
  get_filename_component(HOST_FOLDER "${HOST_FOLDER}" ABSOLUTE)
endif()
# FRESH empties only a folder that holds nothing but what this script lays out, so a mistyped path loses nothing.
if(FRESH AND EXISTS "${HOST_FOLDER}")
  file(GLOB entries RELATIVE "${HOST_FOLDER}" "${HOST_FOLDER}/*" "${HOST_FOLDER}/.*")
  foreach(entry IN LISTS entries)
    if(NOT entry MATCHES "^QuarkXPress .*\\.app$" AND NOT entry STREQUAL "XTensions")
      message(FATAL_ERROR
        "lay_host_folder: \"${HOST_FOLDER}\" holds \"${entry}\"; not emptying a folder that is no host folder")
    endif()
  endforeach()
  file(REMOVE_RECURSE "${HOST_FOLDER}")
endif()

set(name "QuarkXPress ${HOST_VERSION}")
set(contents "${HOST_FOLDER}/${name}.app/Contents")
file(MAKE_DIRECTORY "${contents}/MacOS" "${contents}/Frameworks" "${contents}/Resources" "${HOST_FOLDER}/XTensions")
file(WRITE "${contents}/Info.plist.new" "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\">
<dict>
	<key>CFBundleExecutable</key>
	<string>xthost</string>
	<key>CFBundleIdentifier</key>
	<string>com.quark.QuarkXPress</string>
	<key>CFBundleName</key>
	<string>${name}</string>
	<key>CFBundlePackageType</key>
	<string>APPL</string>
	<key>CFBundleShortVersionString</key>
	<string>${short_version}</string>
</dict>
</plist>
")
file(RENAME "${contents}/Info.plist.new" "${contents}/Info.plist")
file(COPY_FILE "${XTHOST}" "${contents}/MacOS/xthost" ONLY_IF_DIFFERENT)
file(CHMOD "${contents}/MacOS/xthost"
  PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

foreach(library IN LISTS libraries)
  get_filename_component(library_name "${library}" NAME)
  file(COPY_FILE "${library}" "${contents}/Frameworks/${library_name}" ONLY_IF_DIFFERENT)
endforeach()

string(REPLACE "|" ";" bundles "${BUNDLES}")
foreach(bundle IN LISTS bundles)
  get_filename_component(bundle_name "${bundle}" NAME)
  file(REMOVE_RECURSE "${HOST_FOLDER}/XTensions/${bundle_name}")
  file(COPY "${bundle}" DESTINATION "${HOST_FOLDER}/XTensions")
endforeach()
