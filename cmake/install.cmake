# `cmake --install` lays the game out as bin/tipper beside share/tipper/assets,
# which is where the game looks first for its data, so it runs from any prefix.
include(GNUInstallDirs)

# The installed game is stripped: its debug information would add 230 MB. To keep
# it: cmake -DCMAKE_INSTALL_DO_STRIP=OFF -DCMAKE_INSTALL_PREFIX=DIR -P build/cmake_install.cmake
install(CODE "if(NOT DEFINED CMAKE_INSTALL_DO_STRIP)\n  set(CMAKE_INSTALL_DO_STRIP TRUE)\nendif()")
install(TARGETS tipper RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION ${CMAKE_INSTALL_DATADIR}/tipper/assets)
install(FILES "${CMAKE_SOURCE_DIR}/cmake/install/tipper.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 256 512)
  install(FILES "${CMAKE_SOURCE_DIR}/assets/ui/app_icon_${size}.png"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME tipper.png)
endforeach()
