-- Run by ardour7-lua (run_ardour_export.sh): a session at the tempo WR_TEMPO names (its notes per minute, the
-- same at its end, and its note value: "97,97,4" is 97 quarter notes per minute) in the meter WR_METER names
-- ("4/4", "6/8"),
-- with one stereo audio track (strict I/O, as Ardour's add-track dialog makes it) playing a steady tone into
-- the plug-in in the format WR_FORMAT names ("LV2" or "VST3"), which loads the preset WR_PRESET (a beat-synced
-- Volume tremolo); the session's first WR_SECONDS seconds are exported, rolling, into WR_OUT/<format>.wav.
-- Ardour's dummy backend runs it: no audio device and no window.

local format = os.getenv ("WR_FORMAT")
local meter = os.getenv ("WR_METER")
local out = os.getenv ("WR_OUT")
local seconds = tonumber (os.getenv ("WR_SECONDS"))
local rate = 48000

-- What the script ends with, as a file the runner reads (Ardour's Lua host may not flush what it prints):
-- WR_OUT/<format>.exported, or WR_OUT/<format>.failed holding why.
local function finish (name, text)
	local file = io.open (out .. "/" .. format .. "." .. name, "w")
	file:write (text)
	file:close ()
end

local function fail (message)
	print ("FAIL: " .. message)
	finish ("failed", message)
	os.exit (1)
end

local numerator, denominator = meter:match ("^(%d+)/(%d+)$")
if not numerator then fail ("no meter in WR_METER") end
local notes, endNotes, noteValue = os.getenv ("WR_TEMPO"):match ("^([%d.]+),([%d.]+),(%d+)$")
if not notes then fail ("no tempo in WR_TEMPO") end

AudioEngine:set_backend ("None (Dummy)", "", "")
local session = create_session (out .. "/session-" .. format, "session", rate)
if not session then fail ("no session") end

local map = Temporal.TempoMap.fetch_writable ()
map:set_tempo (Temporal.Tempo (tonumber (notes), tonumber (endNotes), tonumber (noteValue)), Temporal.timepos_t (0))
map:set_meter (Temporal.Meter (tonumber (numerator), tonumber (denominator)), Temporal.timepos_t (0))
Temporal.TempoMap.update (map)

local tracks = session:new_audio_track (2, 2, nil, 1, "Tone", ARDOUR.PresentationInfo.max_order,
                                        ARDOUR.TrackMode.Normal, true, false)
local track = tracks:front ()
track:set_strict_io (true)

-- The track's input: a steady tone (wr_steady_tone.lua, which the runner puts among Ardour's scripts).
local tone = ARDOUR.LuaAPI.new_luaproc (session, "wr steady tone")
if tone:isnil () then fail ("no tone generator") end
track:add_processor_by_index (tone, 0, nil, true)

local kind = format == "LV2" and ARDOUR.PluginType.LV2 or ARDOUR.PluginType.VST3
local name = format == "LV2" and os.getenv ("WR_LV2_URI") or "WarpelRack 3"
local processor = ARDOUR.LuaAPI.new_plugin (session, name, kind, "")
if processor:isnil () then fail ("Ardour finds no " .. format .. " plug-in " .. name) end

track:add_processor_by_index (processor, 1, nil, true)
local folder = out .. "/session-" .. format

-- The state: through LV2 a preset, loaded as a user picks it. Through VST3 a preset load, called from this
-- thread, deadlocks in Ardour 7.3 (its restartComponent, called by the plug-in's controller there and from
-- the plug-in's message thread at once), so the session is saved, its chunk of the plug-in's state replaced
-- by the preset file WR_VST3_PRESET holds in base64, and the session loaded again, as a saved session is.
if format == "LV2" then
	local plugin = processor:to_insert ():plugin (0)
	local preset = plugin:preset_by_label (os.getenv ("WR_PRESET"))
	if not preset then fail ("Ardour finds no preset " .. os.getenv ("WR_PRESET") .. " of the LV2") end
	if not plugin:load_preset (preset) then fail ("the LV2 did not load the preset") end
end
session:save_state ("", false, false, false, false, false)
close_session ()
if format == "VST3" then
	local file = folder .. "/session.ardour"
	local text = ARDOUR.LuaAPI.file_get_contents (file)
	local chunk = ARDOUR.LuaAPI.file_get_contents (os.getenv ("WR_VST3_PRESET"))
	local replaced, count = text:gsub ("<chunk>[^<]*</chunk>", function () return "<chunk>" .. chunk .. "</chunk>" end)
	if count ~= 1 then fail ("the saved session holds " .. count .. " chunks of the plug-in's state") end
	local writer = io.open (file, "w")
	writer:write (replaced)
	writer:close ()
end
session = load_session (folder, "session")
if not session then fail ("the saved session does not load") end

local export = session:simple_export ()
-- Ardour's "WAV @ session-rate" preset.
if not export:set_preset ("75969a1c-3133-4694-864b-a1fa50e43348") then fail ("no export preset") end
export:set_folder (out)
export:set_name (format)
export:set_range (0, seconds * rate)
if not export:run_export () then fail ("the export failed") end
-- Said before the session closes: Ardour 7.3's headless teardown may not end (it waits for its dummy backend's
-- process threads), and the runner ends it.
finish ("exported", "")
close_session ()
