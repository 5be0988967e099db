# Sourced by the demos: configures a preset's build folder only when it needs it. Once configured, the
# build (cmake --build) configures again by itself whenever a CMakeLists.txt or another input of the
# configuration changed; only the presets file is not among those inputs.

# Configures the preset $1 (build folder build/$1) when the folder holds no complete configuration yet or
# CMakePresets.json changed since the last configuration, as a step of the demo (scripts/steps.sh): it
# says so first, as the configuration itself prints only its errors.
configure_when_needed() {
  local preset=$1 folder=build/$1
  if [[ -f $folder/CMakeCache.txt && -f $folder/build.ninja && ! CMakePresets.json -nt $folder/CMakeCache.txt ]]; then
    return 0
  fi
  announce_step "configuring the build folder $folder (about a minute the first time, more on a busy machine)"
  run_interruptibly cmake --preset "$preset" >/dev/null
}
