# Sound effects, praise jingles and music, synthesised with sox at build time into the generated
# data root (${EM_GENERATED_DATA}/Audios). Each file is its own build step, redone only when its
# script changes. The list of files and their resource paths is in docs/sounds.md.
find_program(EM_SOX sox REQUIRED)
find_program(EM_BASH bash REQUIRED)

set(EM_SOUNDS_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(EM_SOUNDS_OUT "${EM_GENERATED_DATA}/Audios")
# Languages that get their own copy of the praise folders.
set(EM_SOUND_LANGUAGES English Spanish French Italian Portuguese)

set(em_sound_files)

# em_sound(<script> <output relative to Audios/> <script arguments...>)
function(em_sound script output)
  set(out "${EM_SOUNDS_OUT}/${output}")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${EM_BASH}" "${EM_SOUNDS_DIR}/${script}" ${ARGN} "${out}"
    DEPENDS "${EM_SOUNDS_DIR}/${script}" "${EM_SOUNDS_DIR}/lib.sh"
    COMMENT "Generating sound Audios/${output}"
    VERBATIM)
  set(em_sound_files ${em_sound_files} "${out}" PARENT_SCOPE)
endfunction()

foreach(effect
    BoingArdillaSplash RisaArdillaSplash BotonMenu CofreMision
    AciertoRondaGame FalloRondaGame AciertoRondaEstrellaGame EstrellaGame
    TapGame DragGame DropAciertoGame DropFalloGame
    EfectoReward CelebracionReward FuegosArtificialesReward)
  em_sound(effects.sh "Sounds/${effect}.wav" ${effect})
endforeach()

foreach(music MusicaSplash MusicaMenu MusicaMision)
  em_sound(music.sh "Sounds/${music}.ogg" ${music})
endforeach()

# Jingles are made once under Jingles/ and copied into every language's praise folders, next to
# the spoken praise of that language.
foreach(jingle CelebracionRonda/1 CelebracionRonda/2 BajonazoRonda/1 BajonazoRonda/2 CelebracionEstrella/1)
  string(REPLACE "/" ";" parts "${jingle}")
  list(GET parts 0 set_name)
  list(GET parts 1 number)
  set(name "${set_name}/Jingle${number}.wav")
  em_sound(jingles.sh "Jingles/${name}" ${set_name} ${number})
  foreach(language ${EM_SOUND_LANGUAGES})
    set(copy "${EM_SOUNDS_OUT}/${language}/${name}")
    add_custom_command(
      OUTPUT "${copy}"
      COMMAND "${CMAKE_COMMAND}" -E copy "${EM_SOUNDS_OUT}/Jingles/${name}" "${copy}"
      DEPENDS "${EM_SOUNDS_OUT}/Jingles/${name}"
      COMMENT "Copying jingle into Audios/${language}/${name}"
      VERBATIM)
    list(APPEND em_sound_files "${copy}")
  endforeach()
endforeach()

add_custom_target(generated_sounds ALL DEPENDS ${em_sound_files})
# Everything that links the engine (the game, tests, benchmarks) finds the sounds in place.
if(TARGET engine)
  add_dependencies(engine generated_sounds)
endif()
