ardour {
	["type"]    = "dsp",
	name        = "wr steady tone",
	category    = "Utility",
	license     = "MIT",
	author      = "WarpelRack tests",
	description = [[330 Hz on the left and 440 Hz on the right at half scale, counted from the session's start]]
}

function dsp_ioconfig ()
	return { [1] = { audio_in = 2, audio_out = 2 } }
end

local rate = 48000
local played = 0

function dsp_init (r)
	rate = r
end

function dsp_run (ins, outs, n_samples)
	for c = 1, #outs do
		local a = outs[c]:array ()
		local f = c == 1 and 330 or 440
		for s = 1, n_samples do
			a[s] = 0.5 * math.sin (2 * math.pi * f * (played + s - 1) / rate)
		end
	end
	played = played + n_samples
end
