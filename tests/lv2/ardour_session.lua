-- Run by ardour_session.sh in Ardour's headless Lua session (ardour7-lua): a session on the
-- dummy backend with one stereo track, ACE Noise into VantorDrive, a factory preset loaded and
-- one parameter set, the transport rolled for a moment, the session saved. The script checks what
-- Ardour reports of the plug-in; the shell script checks what the saved session holds.

local folder = assert(os.getenv("VANTOR_SESSION_FOLDER"), "VANTOR_SESSION_FOLDER not set")
local pluginUri = "urn:vantor-audio:lv2:vantordrive"
local presetName = "58 Spiral Grind Reese"
local driveControl = 12 -- B1Drv, the 13th control port
local driveValue = 25   -- percent

local function check(condition, what)
    if not condition then
        print("FAILED: " .. what)
        os.exit(1)
    end
    print("ok: " .. what)
end

check(AudioEngine:set_backend("None (Dummy)", "", ""), "dummy backend")
local session = create_session(folder, "vantor", 48000)
check(session ~= nil, "session created")

local track = session:new_audio_track(2, 2, nil, 1, "Drive", ARDOUR.PresentationInfo.max_order,
                                      ARDOUR.TrackMode.Normal, true):front()
local noise = ARDOUR.LuaAPI.new_plugin(session, "ACE Noise", ARDOUR.PluginType.Lua, "")
check(not noise:isnil(), "ACE Noise found")
check(track:add_processor_by_index(noise, 0, nil, true) == 0, "ACE Noise on the track")

local processor = ARDOUR.LuaAPI.new_plugin(session, pluginUri, ARDOUR.PluginType.LV2, "")
check(not processor:isnil(), "VantorDrive found on LV2_PATH and instantiated")
check(track:add_processor_by_index(processor, 1, nil, true) == 0, "VantorDrive on the track")
local insert = processor:to_insert()
local plugin = insert:plugin(0)
check(plugin:name() == "VantorDrive", "plug-in name " .. plugin:name())

local controls = 0
for port = 0, plugin:parameter_count() - 1 do
    if plugin:parameter_is_control(port) and plugin:parameter_is_input(port) then
        controls = controls + 1
    end
end
check(controls == 47, "47 control inputs (found " .. controls .. ")")

local presets = 0
for _ in plugin:get_info():get_presets(false):iter() do
    presets = presets + 1
end
check(presets == 72, "72 presets (found " .. presets .. ")")

local preset = plugin:preset_by_label(presetName)
check(preset ~= nil and plugin:load_preset(preset), "preset " .. presetName .. " loaded")
check(ARDOUR.LuaAPI.set_processor_param(processor, driveControl, driveValue), "B1Drv set")
check(ARDOUR.LuaAPI.get_processor_param(processor, driveControl, true) == driveValue,
      "B1Drv reads back " .. driveValue)

-- The dummy backend runs in real time: a second of transport is a second of audio through the
-- plug-in.
session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep(1200000)
local rolled = session:transport_sample()
local level = track:peak_meter():meter_level(0, ARDOUR.MeterType.MeterPeak)
session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep(200000)
check(rolled >= 24000, "transport rolled " .. rolled .. " samples")
check(insert:get_stats(0, 0, 0, 0), "the plug-in ran (Ardour timed its cycles)")
check(level > -60, string.format("the track's output carries audio (peak %.1f dBFS)", level))

check(session:save_state("", false, false, false, false, false) == 0, "session saved")
close_session()
print("session done")
