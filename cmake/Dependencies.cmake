# Every outside library the engine uses, gathered in one interface target.
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(TBB REQUIRED)
find_package(glm REQUIRED)
find_package(muparser REQUIRED)
find_package(TinyGLTF REQUIRED)
find_package(Threads REQUIRED)
# CMake's own FindBullet; the package's config file is broken on Debian.
find_package(Bullet REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)

add_library(holdline_deps INTERFACE)
target_link_libraries(holdline_deps INTERFACE
  SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer PkgConfig::EPOXY OpenGL::OpenGL
  nlohmann_json::nlohmann_json TBB::tbb glm::glm muparser::muparser TinyGLTF::TinyGLTF
  PkgConfig::STB PkgConfig::IMGUI Threads::Threads ${BULLET_LIBRARIES})
target_include_directories(holdline_deps SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS} /usr/include/tweeny)

