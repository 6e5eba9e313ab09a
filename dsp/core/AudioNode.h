#pragma once

class AudioMath;

/** What every audio-side object reaches through its node: the instance's `AudioMath` (and, once the
    processor core provides it, the audio-side document). */
class AudioNodeContext
{
public:
    virtual ~AudioNodeContext() = default;
    virtual AudioMath& getAudioMath() = 0;
};

/** The base of every audio-side object: its parent node and the node context. */
class AudioNode
{
public:
    explicit AudioNode (AudioNodeContext* context = nullptr, AudioNode* parent = nullptr) noexcept
        : m_parent (parent), m_context (context)
    {
    }
    virtual ~AudioNode() = default;

    AudioNode (const AudioNode&) = delete;
    AudioNode& operator= (const AudioNode&) = delete;

    AudioNode* getParentNode() const noexcept { return m_parent; }
    AudioNodeContext* getNodeContext() const noexcept { return m_context; }

protected:
    AudioNode* m_parent = nullptr;
    AudioNodeContext* m_context = nullptr;
};
