# Libraries, lowest layer first: each one links only the layers below it.
football_library(eng_core      src/engine/core)
football_library(eng_store     src/engine/store     eng_core PkgConfig::SQLITE3)
football_library(eng_anim      src/engine/anim      eng_core nlohmann_json::nlohmann_json)
football_library(eng_render    src/engine/render    eng_core PkgConfig::EPOXY PkgConfig::SDL2 PkgConfig::STB PkgConfig::FREETYPE)
football_library(eng_physics   src/engine/physics   eng_core eng_render PkgConfig::BULLET)
football_library(eng_ui        src/engine/ui        eng_core eng_render PkgConfig::FREETYPE)
football_library(eng_audio     src/engine/audio     eng_core PkgConfig::SDL2_MIXER PkgConfig::SDL2)
football_library(eng_platform  src/engine/platform  eng_core eng_render eng_audio PkgConfig::SDL2)
add_library(eng_all INTERFACE)
target_link_libraries(eng_all INTERFACE eng_platform eng_ui eng_audio eng_render eng_anim eng_physics eng_store eng_core)

football_library(game_common    src/common     eng_core eng_render nlohmann_json::nlohmann_json)
football_library(game_lettering src/lettering  game_common eng_render)
football_library(game_clubs     src/clubs      game_common game_lettering eng_physics eng_ui eng_store eng_anim)
football_library(game_match     src/match      game_clubs eng_anim eng_audio eng_ui)
football_library(game_matchflow src/matchflow  game_match eng_ui eng_platform)
# The match and its flow call each other (the match feeds the pause menu,
# the camera and the replay; they drive its restarts), so these two form one
# layer in two folders: a cycle CMake allows between static libraries.
target_link_libraries(game_match PUBLIC game_matchflow)
football_library(game_career    src/career     game_matchflow eng_platform)
football_library(game_scenes    src/scenes     game_career eng_all)

file(GLOB _app_srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/app/*.cpp")
list(FILTER _app_srcs EXCLUDE REGEX "/main\\.cpp$")
add_library(game_app STATIC ${_app_srcs})
target_link_libraries(game_app PUBLIC game_scenes)
target_compile_definitions(game_app PRIVATE FOOTBALL_VERSION="${PROJECT_VERSION}")
add_executable(football src/app/main.cpp)
target_link_libraries(football PRIVATE game_app)

# Tests: folder, label, libraries.
football_tests(core       engine    eng_all)
football_tests(store      store     eng_store)
football_tests(physics    physics   eng_physics)
football_tests(anim       anim      eng_anim eng_render game_common)
football_tests(render     render    eng_platform eng_render)
football_tests(ui         ui        eng_platform eng_ui)
football_tests(audio      engine    eng_audio)
football_tests(platform   engine    eng_platform)
football_tests(common     match     game_common)
football_tests(clubs      clubs     game_clubs)
football_tests(lettering  lettering game_lettering eng_platform)
football_tests(match      match     game_scenes)
football_tests(matchflow  matchflow game_scenes)
football_tests(career     career    game_scenes)
football_tests(scenes     career    game_scenes)
football_tests(app        engine    game_app)
football_tests(data       data      game_scenes)

# Benchmarks are built with the rest, run only on demand (make bench).
file(GLOB _bench_srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/bench/*.cpp")
foreach(_b ${_bench_srcs})
  get_filename_component(_n ${_b} NAME_WE)
  football_bench(${_n} game_app)
endforeach()

# Data generators (run by hand; their output in data/ is committed).
file(GLOB _tool_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/*")
foreach(_d ${_tool_dirs})
  if(IS_DIRECTORY ${_d})
    get_filename_component(_n ${_d} NAME)
    football_tool(${_n} game_common eng_render eng_core nlohmann_json::nlohmann_json PkgConfig::FREETYPE)
  endif()
endforeach()
# The statistics run, the restart soak and the substitutions run play whole
# matches, so they link the game itself (and the watcher's presses of
# `football --watch`).
foreach(_t tool_match_stats tool_restart_soak tool_squad_run)
  if(TARGET ${_t})
    target_link_libraries(${_t} PRIVATE game_app)
  endif()
endforeach()
