-- Run by Ardour's Lua interpreter (see run-tempo-in-ardour.sh), twice: "create" makes a 96 BPM
-- session with one stereo track that carries a click at the start of the timeline, then the VST3
-- from the build tree (tempo source HOST, 8/8, head 1: the plug-in's start), then a tap that keeps
-- what it plays; plays the first second, checks where the click's echo comes back and saves.
-- "reopen", in a new process, reopens the session, plays and checks again, then changes the
-- session's tempo to 140 BPM and plays and checks once more. Head 1 answers after a tenth of a
-- beat: 62.5 ms at 96 BPM, 42.9 ms at 140 BPM (50 ms at the standard 120 BPM).
--
--   ardour7-lua tempo-session.lua create <session folder> <bundle folder>
--   ardour7-lua tempo-session.lua reopen <session folder>

local mode, session_dir, bundle_dir = arg[1], arg[2], arg[3]
assert ((mode == "create" and session_dir and bundle_dir) or (mode == "reopen" and session_dir),
        "usage: tempo-session.lua create <session> <bundle> | reopen <session>")

local failures = 0
local function check (ok, what)
	print ((ok and "ok    " or "FAIL  ") .. what)
	if not ok then failures = failures + 1 end
	return ok
end

local function wait_until (condition, seconds)
	local deadline = ARDOUR.LuaAPI.monotonic_time () + seconds * 1e6
	while not condition () do
		if ARDOUR.LuaAPI.monotonic_time () > deadline then return false end
		sleep (0.02)
	end
	return true
end

local function set_tempo (bpm)
	local map = Temporal.TempoMap.fetch_writable ()
	map:set_tempo (Temporal.Tempo (bpm, bpm, 4), Temporal.timepos_t (0))
	Temporal.TempoMap.update (map)
	-- The process thread takes the new map with its next cycle.
	sleep (0.2)
end

local function session_tempo ()
	return Temporal.TempoMap.read ():quarters_per_minute_at (Temporal.timepos_t (0))
end

assert (AudioEngine:set_backend ("None (Dummy)", "", ""), "the Dummy backend is not available")

local track
if mode == "create" then
	assert (create_session (session_dir, "tempo", 48000), "could not create the session in " .. session_dir)
	set_tempo (96)

	local info = nil
	for p in ARDOUR.LuaAPI.list_plugins ():iter () do
		if p.type == ARDOUR.PluginType.VST3 and p.name == "FHA_Vimbrel2" and string.sub (p.path, 1, #bundle_dir) == bundle_dir then
			info = p
		end
	end
	assert (info, "Ardour does not list FHA_Vimbrel2 from " .. bundle_dir .. " (was the scanner run, is VST3_PATH set?)")

	local tracks = Session:new_audio_track (2, 2, nil, 1, "Echo", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
	assert (tracks:size () == 1, "could not add a stereo track")
	track = tracks:front ()

	local proc = ARDOUR.LuaAPI.new_plugin (Session, info.unique_id, ARDOUR.PluginType.VST3, "")
	assert (not proc:isnil (), "Ardour could not instantiate the plug-in")
	assert (track:add_processor_by_index (proc, 0, nil, true) == 0, "could not insert the plug-in")
	local click = ARDOUR.LuaAPI.new_luaproc (Session, "DAW test click")
	assert (not click:isnil (), "the test click script is not on Ardour's script path")
	assert (track:add_processor_by_index (click, 0, nil, true) == 0, "could not insert the test click")
	local tap = ARDOUR.LuaAPI.new_luaproc (Session, "DAW test tap")
	assert (not tap:isnil (), "the test tap script is not on Ardour's script path")
	assert (track:add_processor_by_index (tap, 2, nil, true) == 0, "could not insert the test tap after the plug-in")
else
	assert (load_session (session_dir, "tempo"), "could not reopen the session in " .. session_dir)
	track = Session:route_by_name ("Echo")
	assert (not track:isnil (), "the reopened session has no track \"Echo\"")
end

check (track:nth_plugin (0):display_name () == "DAW test click" and track:nth_plugin (1):display_name () == "FHA_Vimbrel2"
       and track:nth_plugin (2):display_name () == "DAW test tap", "the track runs the test click, the plug-in and the tap")
local cycles = track:nth_plugin (0):to_insert ():plugin (0):to_luaproc ():shmem ()
local kept = track:nth_plugin (2):to_insert ():plugin (0):to_luaproc ():shmem ()
local rate = Session:nominal_sample_rate ()
assert (wait_until (function () return cycles:atomic_get_int (0) >= 3 end, 10), "the track runs no process cycles")

-- Plays the first second from the start of the timeline; gives where the click's echo comes back,
-- in samples, past the click's own sound.
local function echo_of_the_click ()
	kept:atomic_set_int (0, 0)
	Session:goto_start (false)
	Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
	wait_until (function () return kept:atomic_get_int (0) >= rate end, 10)
	Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
	wait_until (function () return not Session:transport_rolling () end, 5)
	check (kept:atomic_get_int (0) == rate, string.format ("played %d of %d samples", kept:atomic_get_int (0), rate))

	local left = kept:to_float (4):array ()
	for i = 401, rate do
		if math.abs (left[i]) > 0.02 then return i - 1 end
	end
	return -1
end

local function expect_echo_at (bpm, when)
	check (math.abs (session_tempo () - bpm) < 1e-6, string.format ("%s the session runs at %.9g BPM", when, session_tempo ()))
	local expected = 6 * rate / bpm -- head 1: a tenth of a beat
	local heard = echo_of_the_click ()
	check (math.abs (heard - expected) <= 12,
	       string.format ("%s head 1 answers after %d samples (%.1f ms); at %g BPM it sits at %.0f samples", when, heard,
	                      heard * 1000 / rate, bpm, expected))
	-- The repeats of this click die away before the next one.
	sleep (1.5)
end

if mode == "create" then
	expect_echo_at (96, "on insertion")
	assert (Session:save_state ("", false, false, false, false, false) == 0, "could not save the session")
	print ("saved " .. session_dir)
else
	expect_echo_at (96, "after reopening")
	set_tempo (140)
	expect_echo_at (140, "after the tempo change")
end

close_session ()
assert (failures == 0, failures .. " check(s) failed")
print ("tempo-session: done")
