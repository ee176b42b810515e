# Installing Cat Hall as a desktop game, and its Debian package.
#
# `cmake --install` lays out the game the way a Linux desktop expects: the program in bin/, the
# artwork in share/cathall/ (the program finds it relative to its own prefix), a desktop entry,
# hicolor icons, AppStream metainfo and a manual page; and, when it is built, the high-score
# service with its systemd unit. `cpack -G DEB` (scripts/package.sh) packs the same files.

include(GNUInstallDirs)

set(CATHALL_VERSION "1.0.0" CACHE STRING "The version of the game and of its package")
set(CATHALL_HOMEPAGE "https://cathall.example" CACHE STRING "The game's home page, for the desktop metadata")
set(CATHALL_APP_ID "example.cathall.CatHall")
set(CATHALL_RELEASE_DATE "2026-12-24")
set(PROJECT_VERSION "${CATHALL_VERSION}")

# Where the game, its artwork and the service go under the prefix. A plain install keeps the
# usual bin/ and share/cathall/; the Debian package (scripts/package.sh) lays the game out as
# Debian's games are, in games/ and share/games/cathall/, and the service in sbin/.
set(CATHALL_GAME_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "Where the game's program is installed, under the prefix")
set(CATHALL_GAME_DATADIR ${CMAKE_INSTALL_DATADIR}/cathall CACHE STRING "Where the game's artwork is installed, under the prefix")
set(CATHALL_SERVICE_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "Where the high-score service is installed, under the prefix")

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${PROJECT_BINARY_DIR}/packaging)

# The program looks for its artwork at this path from the folder it runs from.
file(RELATIVE_PATH CATHALL_INSTALLED_ASSETS ${CMAKE_INSTALL_PREFIX}/${CATHALL_GAME_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${CATHALL_GAME_DATADIR})
target_compile_definitions(cathall_app PRIVATE CATHALL_INSTALLED_ASSETS="${CATHALL_INSTALLED_ASSETS}")

install(TARGETS cathall RUNTIME DESTINATION ${CATHALL_GAME_BINDIR})
# The artists' notes stay in the source tree.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CATHALL_GAME_DATADIR}
        PATTERN "*.md" EXCLUDE)
# What Debian asks of every package: its copyright and its changelog.
install(FILES ${packaging}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/cathall)

configure_file(${packaging}/cathall.desktop.in ${generated}/${CATHALL_APP_ID}.desktop @ONLY)
configure_file(${packaging}/cathall.metainfo.xml.in ${generated}/${CATHALL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${generated}/${CATHALL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${CATHALL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon is the ginger cat of the title screen, centred on a square canvas.
set(icon_art ${PROJECT_SOURCE_DIR}/assets/shell/cat_ginger_happy.svg)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${icon_art})
file(READ ${icon_art} svg)
string(REGEX MATCH "<svg[^>]*>" root "${svg}")
string(REGEX MATCH "viewBox=\"([-0-9.]+) ([-0-9.]+) ([0-9]+) ([0-9]+)\"" box "${root}")
if(NOT box)
  message(FATAL_ERROR "${icon_art}: the icon needs a viewBox of whole numbers")
endif()
set(x ${CMAKE_MATCH_1})
set(y ${CMAKE_MATCH_2})
set(w ${CMAKE_MATCH_3})
set(h ${CMAKE_MATCH_4})
if(w GREATER h)
  set(side ${w})
else()
  set(side ${h})
endif()
math(EXPR side "${side} + ${side} / 12")  # a little margin all round
math(EXPR sx "${x} - (${side} - ${w}) / 2")
math(EXPR sy "${y} - (${side} - ${h}) / 2")
set(square_root "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"${sx} ${sy} ${side} ${side}\">")
string(REPLACE "${root}" "${square_root}" svg "${svg}")
set(icon_svg ${generated}/${CATHALL_APP_ID}.svg)
file(WRITE ${icon_svg}.new "${svg}")
file(COPY_FILE ${icon_svg}.new ${icon_svg} ONLY_IF_DIFFERENT)
file(REMOVE ${icon_svg}.new)
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
  set(icon_pngs)
  foreach(size 48 128 256)
    set(png ${generated}/icons/${size}x${size}/${CATHALL_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}/icons/${size}x${size}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${icon_svg}
      DEPENDS ${icon_svg}
      COMMENT "Drawing the ${size} px icon")
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(cathall_icons ALL DEPENDS ${icon_pngs})
else()
  message(WARNING "rsvg-convert not found (Debian librsvg2-bin): the 48, 128 and 256 px icons are left out")
endif()

# Debian wants manual pages and changelogs compressed.
find_program(GZIP gzip)
set(compressed)
foreach(page cathall.6 cathall-scores.8 changelog)
  if(GZIP)
    set(out ${generated}/${page}.gz)
    add_custom_command(OUTPUT ${out}
      COMMAND ${GZIP} -9nc ${packaging}/${page} > ${out}
      DEPENDS ${packaging}/${page}
      COMMENT "Compressing ${page}")
    list(APPEND compressed ${out})
  else()
    set(out ${packaging}/${page})
  endif()
  string(REPLACE "." "_" var ${page})
  set(${var}_file ${out})
endforeach()
if(compressed)
  add_custom_target(cathall_manpage ALL DEPENDS ${compressed})
endif()
install(FILES ${cathall_6_file} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${changelog_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/cathall)

# The high-score service, once its code is in the tree.
if(TARGET cathall-scores)
  install(TARGETS cathall-scores RUNTIME DESTINATION ${CATHALL_SERVICE_BINDIR})
  install(FILES ${cathall-scores_8_file} DESTINATION ${CMAKE_INSTALL_MANDIR}/man8)
  set(CATHALL_SCORES_FULL_PATH ${CMAKE_INSTALL_PREFIX}/${CATHALL_SERVICE_BINDIR}/cathall-scores)
  set(CATHALL_SCORES_SIGNING_TEXT_FILE ${CMAKE_INSTALL_FULL_SYSCONFDIR}/cathall-scores/signing-text)
  configure_file(${packaging}/cathall-scores.service.in ${generated}/cathall-scores.service @ONLY)
  install(FILES ${generated}/cathall-scores.service DESTINATION lib/systemd/system)
  if(DEFINED CATHALL_SIGNING_TEXT)
    # The service checks scores with the same text the game signs them with. Readable by root
    # alone: systemd hands it to the service as a credential.
    file(WRITE ${generated}/signing-text.new "${CATHALL_SIGNING_TEXT}")
    file(COPY_FILE ${generated}/signing-text.new ${generated}/signing-text ONLY_IF_DIFFERENT)
    file(REMOVE ${generated}/signing-text.new)
    # Under the prefix /usr the file belongs in /etc, as GNUInstallDirs says for the full path.
    if(IS_ABSOLUTE ${CMAKE_INSTALL_SYSCONFDIR} OR CMAKE_INSTALL_FULL_SYSCONFDIR STREQUAL "/etc")
      set(etc_destination ${CMAKE_INSTALL_FULL_SYSCONFDIR})
    else()
      set(etc_destination ${CMAKE_INSTALL_SYSCONFDIR})
    endif()
    install(FILES ${generated}/signing-text DESTINATION ${etc_destination}/cathall-scores
            PERMISSIONS OWNER_READ OWNER_WRITE)
    # An operator's own signing text survives upgrades.
    file(WRITE ${generated}/conffiles "${CATHALL_SCORES_SIGNING_TEXT_FILE}\n")
    list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${generated}/conffiles)
  endif()
  list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${packaging}/postinst ${packaging}/postrm)
endif()

# Everything the install rules take, for building a package without the tests
# (scripts/package.sh configures with CMAKE_SKIP_INSTALL_ALL_DEPENDENCY and builds this).
add_custom_target(cathall_installed)
add_dependencies(cathall_installed cathall)
foreach(t cathall-scores cathall_icons cathall_manpage)
  if(TARGET ${t})
    add_dependencies(cathall_installed ${t})
  endif()
endforeach()

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cathall)
set(CPACK_PACKAGE_VERSION ${CATHALL_VERSION})
set(CPACK_PACKAGE_VENDOR "The Cat Hall developers")
set(CPACK_PACKAGE_CONTACT "The Cat Hall developers <games@cathall.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "touch-driven escape-the-room game in a house of cats")
# Lines of at most 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "One locked house of four walls and a hall where cats gather. Turn between
the walls, tap what looks interesting, collect things into the bar, solve the
combination locks, cook for the cats, find the golden key and open the door.
In English and in simplified and traditional Chinese.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${CATHALL_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the linker cannot see: the fonts the texts are set in (the Chinese ones included).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

add_subdirectory(${PROJECT_SOURCE_DIR}/tests/install ${PROJECT_BINARY_DIR}/tests/install)
