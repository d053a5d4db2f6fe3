# Voice clips synthesised at build time with espeak-ng from the localisation table, into the
# generated data root (${EM_GENERATED_DATA}/Audios/<Language>/). The generator links the
# foundation library, so it names clips with the game's own normalisation. It keeps a manifest
# per language in ${CMAKE_BINARY_DIR}/voices and only synthesises clips whose text changed.
find_program(EM_ESPEAK espeak-ng REQUIRED)

add_executable(voice_tool "${CMAKE_CURRENT_LIST_DIR}/voice_tool.cpp")
target_link_libraries(voice_tool PRIVATE foundation)

# The real table once it exists; a small fixture table before that.
file(GLOB em_voice_table CONFIGURE_DEPENDS "${EM_SOURCE_DATA}/Languages/languages.csv")
if(NOT em_voice_table)
  set(em_voice_table "${CMAKE_CURRENT_LIST_DIR}/fixture_languages.csv")
endif()

# The synthesis runs its own small pool of espeak-ng processes.
cmake_host_system_information(RESULT em_voice_jobs QUERY NUMBER_OF_LOGICAL_CORES)
if(em_voice_jobs GREATER 8)
  set(em_voice_jobs 8)
endif()

set(em_voice_state "${CMAKE_BINARY_DIR}/voices")
set(em_voice_stamp "${em_voice_state}/voices.stamp")
add_custom_command(
  OUTPUT "${em_voice_stamp}"
  COMMAND "${CMAKE_COMMAND}" -E env ASAN_OPTIONS=detect_leaks=0
          "$<TARGET_FILE:voice_tool>" --table "${em_voice_table}" --out "${EM_GENERATED_DATA}/Audios"
          --state "${em_voice_state}" --espeak "${EM_ESPEAK}" --jobs ${em_voice_jobs} --stamp "${em_voice_stamp}"
  DEPENDS voice_tool "${em_voice_table}"
  COMMENT "Synthesising voice clips (espeak-ng)"
  VERBATIM)
add_custom_target(generated_voices ALL DEPENDS "${em_voice_stamp}")

# The game and the foundation tests need the voices in place; their targets are made later in
# the configure run, so the dependency is added at its end.
function(em_voices_attach)
  foreach(target earlymaths foundation_tests)
    if(TARGET ${target})
      add_dependencies(${target} generated_voices)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL em_voices_attach)
